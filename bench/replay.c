/* The reference of bench/replay_bench.sh: a static C program that does the file I/O of one
 * quorva-tts run and nothing else. It reads the configuration, the local time zone, the pack
 * files and each distinct recording once (in the order of the run's prompts), appends the
 * log lines, writes the same WAV (header and samples, the last 150 bytes of every recording
 * cut: one vectored write of the header and each recording's bytes where they were read, so
 * that a recording spoken again is neither copied nor read again) and the same page, each
 * through a temporary file renamed under a shared lock on its
 * directory, prints the console text, and lists the three purged directories (each under an
 * exclusive lock) with the time of every entry.
 *
 *   replay CFG RULES CONTENTS|- LOG CONSOLE SOUND_NAME PAGE_NAME PAGE_TEXT SOUNDS PAGES LOGS
 *          NLOG LOG_LINE... PROMPT_FILE...
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

enum { TAIL_CUT = 150, HEADER = 58, BUFFER = 10000000 };

static void die(const char *what) {
  perror(what);
  exit(3);
}

/* Reads a whole file into buf (at most cap bytes); returns the count. */
static size_t read_into(const char *path, unsigned char *buf, size_t cap) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) die(path);
  size_t n = 0;
  for (;;) {
    ssize_t r = read(fd, buf + n, cap - n);
    if (r < 0) die(path);
    if (r == 0) break;
    n += (size_t)r;
  }
  close(fd);
  return n;
}

static void write_all(int fd, const void *p, size_t n) {
  const unsigned char *b = p;
  while (n > 0) {
    ssize_t w = write(fd, b, n);
    if (w <= 0) die("write");
    b += w;
    n -= (size_t)w;
  }
}

/* Writes all the pieces, going on after a partial write. */
static void write_pieces(int fd, struct iovec *v, int count) {
  while (count > 0) {
    ssize_t w = writev(fd, v, count > IOV_MAX ? IOV_MAX : count);
    if (w <= 0) die("writev");
    while (count > 0 && (size_t)w >= v->iov_len) {
      w -= (ssize_t)v->iov_len;
      ++v;
      --count;
    }
    if (count > 0) {
      v->iov_base = (char *)v->iov_base + w;
      v->iov_len -= (size_t)w;
    }
  }
}

/* Writes the pieces to dir/name through a temporary file beside it and a rename. */
static void write_file(const char *dir, const char *name, struct iovec *v, int count) {
  int dfd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) die(dir);
  uint64_t r;
  if (getrandom(&r, sizeof r, 0) != sizeof r) die("getrandom");
  char tmp[64];
  snprintf(tmp, sizeof tmp, ".replay-%016llx", (unsigned long long)r);
  int fd = openat(dfd, tmp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) die(tmp);
  write_pieces(fd, v, count);
  if (close(fd) != 0) die("close");
  flock(dfd, LOCK_SH);
  if (renameat(dfd, tmp, dfd, name) != 0) die("rename");
  flock(dfd, LOCK_UN);
  close(dfd);
}

static void put32(unsigned char *p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = (unsigned char)(v >> (8 * i));
}

static void put16(unsigned char *p, unsigned v) {
  p[0] = (unsigned char)v;
  p[1] = (unsigned char)(v >> 8);
}

static void list_dir(const char *dir) {
  int lock = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock < 0) return;
  flock(lock, LOCK_EX | LOCK_NB);
  /* The listing reads the lock's own descriptor. */
  DIR *d = fdopendir(lock);
  if (!d) {
    close(lock);
    return;
  }
  struct dirent *e;
  struct stat st;
  while ((e = readdir(d)) != NULL) {
    if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
    fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW);
  }
  closedir(d);
}

int main(int argc, char **argv) {
  if (argc < 13) {
    fprintf(stderr, "usage: see bench/replay.c\n");
    return 2;
  }
  const char *cfg = argv[1], *rules = argv[2], *contents = argv[3], *log = argv[4];
  const char *console = argv[5], *wav = argv[6], *page = argv[7], *page_text = argv[8];
  const char *sounds = argv[9], *pages = argv[10];
  const int nlog = atoi(argv[12]);
  char **log_lines = argv + 13;
  char **prompts = argv + 13 + nlog;
  const int nprompts = argc - 13 - nlog;

  static unsigned char small[1 << 16];
  read_into(cfg, small, sizeof small);
  time_t now = time(NULL);
  struct tm tm;
  localtime_r(&now, &tm);
  int logfd = open(log, O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (logfd >= 0) {
    struct stat st;
    char last;
    fstat(logfd, &st);
    if (st.st_size > 0) pread(logfd, &last, 1, st.st_size - 1);
  }
  for (int i = 0; i < nlog; ++i) {
    if (logfd >= 0) write_all(logfd, log_lines[i], strlen(log_lines[i]));
  }
  const char *packs[2] = {rules, strcmp(contents, "-") == 0 ? NULL : contents};
  for (int i = 0; i < 2 && packs[i]; ++i) {
    struct stat st;
    if (stat(packs[i], &st) != 0) die(packs[i]);
    unsigned char *text = malloc((size_t)st.st_size + 1);
    read_into(packs[i], text, (size_t)st.st_size + 1);
    free(text);
  }

  /* The samples: each distinct recording is read once, one after another into the buffer;
   * the sound is the list of pieces of it, each prompt's recording less the last 150 bytes
   * of the sound so far. */
  unsigned char *buf = malloc(BUFFER);
  size_t *at = malloc(((size_t)nprompts + 1) * sizeof *at);
  size_t *size = malloc(((size_t)nprompts + 1) * sizeof *size);
  struct iovec *v = malloc(((size_t)nprompts + 2) * sizeof *v);
  int pieces = 1;
  size_t stored = 0, length = 0;
  for (int i = 0; i < nprompts; ++i) {
    if (strcmp(prompts[i], "-") == 0) continue;
    int first = i;
    for (int j = 0; j < i; ++j) {
      if (strcmp(prompts[j], prompts[i]) == 0) {
        first = j;
        break;
      }
    }
    if (first == i) {
      at[i] = stored;
      size[i] = read_into(prompts[i], buf + stored, BUFFER - stored);
      stored += size[i];
    }
    v[pieces].iov_base = buf + at[first];
    v[pieces].iov_len = size[first];
    ++pieces;
    length += size[first];
    for (size_t cut = TAIL_CUT; cut > 0 && pieces > 1;) {
      size_t n = v[pieces - 1].iov_len < cut ? v[pieces - 1].iov_len : cut;
      v[pieces - 1].iov_len -= n;
      length -= n;
      cut -= n;
      if (v[pieces - 1].iov_len == 0) --pieces;
    }
  }

  unsigned char h[HEADER];
  const uint32_t n = (uint32_t)length;
  memcpy(h, "RIFF", 4);
  put32(h + 4, n + 50);
  memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 18);
  put16(h + 20, 7);    /* mu-law */
  put16(h + 22, 1);    /* one channel */
  put32(h + 24, 8000); /* samples per second */
  put32(h + 28, 8000); /* bytes per second */
  put16(h + 32, 1);    /* block alignment */
  put16(h + 34, 8);    /* bits per sample */
  put16(h + 36, 0);    /* no format extension */
  memcpy(h + 38, "fact", 4);
  put32(h + 42, 4);
  put32(h + 46, n);
  memcpy(h + 50, "data", 4);
  put32(h + 54, n);
  v[0].iov_base = h;
  v[0].iov_len = sizeof h;
  write_file(sounds, wav, v, pieces);
  struct iovec text = {(void *)page_text, strlen(page_text)};
  write_file(pages, page, &text, 1);
  write_all(1, console, strlen(console));
  for (int i = 9; i <= 11; ++i) list_dir(argv[i]);
  return 0;
}
