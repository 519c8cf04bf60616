#pragma once

#include <QString>

namespace velmora {

// The folders of what the program keeps only to be faster (pictures, stored full guides): emptying
// them loses nothing that cannot be fetched again.
namespace CacheFolders {

[[nodiscard]] QString pictures();
[[nodiscard]] QString guides();

// The bytes of the files in both folders, and every file removed (the folders stay), returning the
// bytes freed. Files another part is still writing may stay.
[[nodiscard]] qint64 usedBytes();
qint64 clear();

} // namespace CacheFolders

} // namespace velmora
