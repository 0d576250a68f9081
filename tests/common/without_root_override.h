#pragma once
// For tests of folders the game may not write: root ignores file permissions, so for the scope of
// this guard the process drops the capabilities that let it (and takes them back afterwards).
// Outside root it does nothing, and permissions apply as they always do.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fq::test {

class WithoutRootOverride {
 public:
  WithoutRootOverride() {
    if (::geteuid() != 0 || !get(saved_)) return;
    __user_cap_data_struct dropped[2] = {saved_[0], saved_[1]};
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
      dropped[cap / 32].effective &= ~(1u << (cap % 32));
    active_ = set(dropped);
  }
  ~WithoutRootOverride() {
    if (active_) set(saved_);
  }
  WithoutRootOverride(const WithoutRootOverride&) = delete;
  WithoutRootOverride& operator=(const WithoutRootOverride&) = delete;

  // False when permissions would not stop this process (root that could not drop them).
  bool permissionsApply() const { return ::geteuid() != 0 || active_; }

 private:
  static bool get(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &h, data) == 0;
  }
  static bool set(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &h, data) == 0;
  }
  __user_cap_data_struct saved_[2]{};
  bool active_ = false;
};

}  // namespace fq::test
