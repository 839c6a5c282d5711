// Run slots as flock'ed files and the sounds directory's usage.
#include "web/budget.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace web {

RunSlot::~RunSlot() {
  if (fd_ >= 0) close(fd_);
}

bool RunSlot::acquire(const std::string& state_dir, int max_runs, std::string* err) {
  err->clear();
  for (int i = 0; i < max_runs; ++i) {
    const std::string path = state_dir + "/run-slot-" + std::to_string(i);
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      *err = path + ": " + std::strerror(errno);
      return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return true;
    }
    close(fd);
  }
  return false;
}

bool sounds_usage(const std::string& dir, SoundsUsage* out, std::string* err) {
  DIR* d = opendir(dir.c_str());
  if (!d) {
    *err = dir + ": " + std::strerror(errno);
    return false;
  }
  SoundsUsage u;
  const int dfd = dirfd(d);
  while (dirent* e = readdir(d)) {
    const size_t n = std::strlen(e->d_name);
    if (n < 9 || std::strncmp(e->d_name, "sound", 5) != 0 ||
        std::strcmp(e->d_name + n - 4, ".wav") != 0) {
      continue;
    }
    struct stat st{};
    if (fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    ++u.files;
    u.bytes += st.st_size;
  }
  closedir(d);
  *out = u;
  return true;
}

bool sounds_have_room(const SoundsUsage& u, int64_t max_files, int64_t max_mb) {
  return u.files < max_files && u.bytes < max_mb * 1024 * 1024;
}

}  // namespace web
