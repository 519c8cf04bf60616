#pragma once

namespace velmora {

// Loading a big catalogue takes a few hundred megabytes at once: the answer, the JSON parser's
// index and 100,000 records. Faulting that in 4 KB pages is slow, above all on virtual machines,
// and letting the heap use transparent huge pages about halves the time to show 100k movies.
// glibc reads that choice only at start-up, so where the system offers huge pages on request this
// starts the program again, once, with it set. Returns only when no restart was needed or the
// restart failed; the program then runs with the usual heap.
void restartWithHugePageHeap(char *argv[]);

} // namespace velmora
