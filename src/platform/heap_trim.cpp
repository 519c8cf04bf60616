#include "platform/heap_trim.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velmora {

void returnFreedHeapToSystem()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace velmora
