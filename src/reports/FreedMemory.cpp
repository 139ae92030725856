#include "reports/FreedMemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tavir {

void ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace tavir
