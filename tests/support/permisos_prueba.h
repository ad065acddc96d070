#pragma once
// While a SinPasarPermisos lives, this thread (as root) is stopped by a
// file's permissions as any other user is: the checks of a read-only file or
// folder run as root too.
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

class SinPasarPermisos {
 public:
  SinPasarPermisos() {
    if (::geteuid() != 0) return;
    if (::syscall(SYS_capget, &cabecera_, datos_) != 0) return;
    __user_cap_data_struct menos[2] = {datos_[0], datos_[1]};
    menos[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    activo_ = ::syscall(SYS_capset, &cabecera_, menos) == 0;
  }
  ~SinPasarPermisos() {
    if (activo_) ::syscall(SYS_capset, &cabecera_, datos_);
  }
  SinPasarPermisos(const SinPasarPermisos&) = delete;
  SinPasarPermisos& operator=(const SinPasarPermisos&) = delete;
  // Whether the permissions now stop this thread.
  bool activo() const { return activo_ || ::geteuid() != 0; }

 private:
  __user_cap_header_struct cabecera_{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct datos_[2]{};
  bool activo_ = false;
};

// The exit status of a started program whose powers could not be dropped.
inline constexpr int kSinDejarPoderes = 125;

// Run in a child process before it starts a program (a QProcess's child
// process modifier): as root, the powers that let root pass over permission
// bits are dropped, and kept from coming back when the program starts; the
// child ends with kSinDejarPoderes when they cannot be.
inline void dejar_poderes_de_root() {
  if (::geteuid() != 0) return;
  for (const int poder : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
    if (::prctl(PR_CAPBSET_DROP, poder, 0, 0, 0) != 0) ::_exit(kSinDejarPoderes);
}
