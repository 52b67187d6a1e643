#ifndef TESTS_SUPPORT_WITHOUTFILERIGHTS_H
#define TESTS_SUPPORT_WITHOUTFILERIGHTS_H

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the calling thread works without the rights that pass over a file's
// permissions (root's CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH): a file or folder that its mode
// keeps from being read is refused to it as to any user, also when the tests run as root.
// Nothing changes for a thread that has neither right.
class WithoutFileRights {
public:
    WithoutFileRights()
    {
        if (syscall(SYS_capget, &header, kept) != 0)
            return;
        __user_cap_data_struct reduced[2] = { kept[0], kept[1] };
        reduced[0].effective &= ~(CAP_TO_MASK(CAP_DAC_OVERRIDE) | CAP_TO_MASK(CAP_DAC_READ_SEARCH));
        lowered = syscall(SYS_capset, &header, reduced) == 0;
    }
    ~WithoutFileRights()
    {
        if (lowered)
            syscall(SYS_capset, &header, kept);
    }
    WithoutFileRights(const WithoutFileRights&) = delete;
    WithoutFileRights& operator=(const WithoutFileRights&) = delete;

private:
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    __user_cap_data_struct kept[2] {};
    bool lowered = false;
};

#endif
