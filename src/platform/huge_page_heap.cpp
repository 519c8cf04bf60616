#include "platform/huge_page_heap.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

namespace velmora {

namespace {

constexpr char tunablesVariable[] = "GLIBC_TUNABLES";
constexpr char hugePageTunable[] = "glibc.malloc.hugetlb=1";
// Marks the restarted program and holds the tunables the user had (after a "+", which tells an
// empty setting from none). glibc rewrites GLIBC_TUNABLES at start-up, so what that holds then
// cannot tell whether the restart has happened.
constexpr char restartedVariable[] = "VELMORA_HUGE_PAGE_HEAP";

// Programs started from the player get the environment the user gave it.
void restoreUserEnvironment(const char *marker)
{
    if (marker[0] == '+')
        setenv(tunablesVariable, marker + 1, 1);
    else
        unsetenv(tunablesVariable);
    unsetenv(restartedVariable);
}

// "always" already gives the heap huge pages and "never" refuses them: only "madvise" needs asking.
bool hugePagesOnRequest()
{
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string line;
    return std::getline(mode, line) && line.find("[madvise]") != std::string::npos;
}

// The binary's own path; tools that run programs inside themselves (valgrind) answer with the
// program's rather than their own.
std::string ownBinary()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

} // namespace

void restartWithHugePageHeap(char *argv[])
{
#ifdef __GLIBC__
    if (const char *marker = std::getenv(restartedVariable)) {
        restoreUserEnvironment(marker);
        return;
    }
    const char *current = std::getenv(tunablesVariable);
    // A user who chose a huge-page setting keeps it.
    if ((current && std::strstr(current, "glibc.malloc.hugetlb")) || !hugePagesOnRequest())
        return;
    const std::string binary = ownBinary();
    if (binary.empty())
        return;
    const std::string original = current ? current : "";
    const std::string tunables = original.empty() ? hugePageTunable : original + ':' + hugePageTunable;
    const std::string marker = current ? '+' + original : std::string();
    setenv(tunablesVariable, tunables.c_str(), 1);
    setenv(restartedVariable, marker.c_str(), 1);
    execv(binary.c_str(), argv);
    restoreUserEnvironment(marker.c_str());
#else
    (void)argv;
#endif
}

} // namespace velmora
