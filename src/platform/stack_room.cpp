/*
 * Raises this process's soft stack limit toward 64 MiB and leaves it alone when it is unknown,
 * unlimited or already large enough.
 */
#include "platform/stack_room.h"

#include <sys/resource.h>

namespace qoz::platform {

void reserveStackRoom()
{
    constexpr rlim_t wanted = rlim_t(64) << 20;
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return;
    limit.rlim_cur = (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted) ? wanted : limit.rlim_max;
    // A refused change is ignored, and the stack keeps its old limit.
    setrlimit(RLIMIT_STACK, &limit);
}

}  // namespace qoz::platform
