#pragma once

namespace velmora {

// Hands the heap's free pages back to the system. Decoding a big catalogue answer, or dropping a
// list of 100k items, leaves megabytes free inside the heap that it would otherwise keep for good
// (about 15 MB after loading 100k movies). Takes milliseconds: call it off the UI thread.
void returnFreedHeapToSystem();

} // namespace velmora
