#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoroTask>
#include <QString>

#include <optional>

namespace velmora {

// A playlist file chosen on disk, kept as the program's own copy in its data folder and named by the
// provider's storage key. That copy is the only local file a provider record can make the program
// read: the record holds no path, and the copy is found again by canonical path inside the folder.
class LocalPlaylist
{
public:
    // The folder of the copies: "playlists" in the program's data folder.
    [[nodiscard]] static QString folder();
    [[nodiscard]] static QString copyPath(const QString &storageKey);

    // Why these bytes are no playlist (empty, binary, no "#EXTM3U" header), in Portuguese; none when
    // they can be one.
    [[nodiscard]] static std::optional<QString> fault(QByteArrayView bytes);

    // Copies the chosen file over the provider's copy, whole or not at all. Throws Failure, with the
    // reason in Portuguese, when the file cannot be read, is bigger than the download limit or is
    // no playlist; the old copy then stays.
    static void copyFrom(const QString &sourcePath, const QString &storageKey);
    // The copy as UTF-8 text (Latin-1 when it is not UTF-8). Throws Failure when there is no copy
    // inside the folder, or it is too big or no playlist.
    [[nodiscard]] static QByteArray readCopy(const QString &storageKey);
    static void removeCopy(const QString &storageKey);
    // Copies again the file the provider's copy was made from. Throws Failure, with the reason in
    // Portuguese, when there is none or it cannot be copied; the old copy then stays.
    static QCoro::Task<void> copyAgain(QString storageKey);
    // "Atualizar": copies again the file the provider's copy was made from, when it has one. A file
    // that cannot be copied leaves the old copy, with a console line saying why.
    static QCoro::Task<void> refreshCopy(QString storageKey);
};

} // namespace velmora
