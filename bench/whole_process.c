/* Whole-process timing for bench/replay_bench.sh: runs two commands in turn, ROUNDS times
 * (interleaved, so that both meet the same machine state), each from fork to exit, and prints
 * the median wall time of each and the median of the per-round ratios A/B, then the same for
 * the CPU time (user and system) each process used, which a busy machine disturbs less. Each
 * command is a file holding its arguments separated by NUL bytes; their standard output is
 * discarded. Every run gets fresh output names, as a calling service gives them: wherever an
 * argument holds FRESH_MARK, each run of a command puts its own six-digit number there.
 *
 *   whole_process ROUNDS COMMAND_A COMMAND_B
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#define FRESH_MARK "NNNNNN"

static char **load_command(const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) {
    perror(path);
    exit(2);
  }
  static char text[4][1 << 20];
  static int used = 0;
  char *t = text[used++];
  size_t n = fread(t, 1, sizeof text[0] - 1, f);
  fclose(f);
  size_t count = 0;
  for (size_t i = 0; i < n; ++i) count += t[i] == '\0';
  char **args = calloc(count + 1, sizeof *args);
  size_t k = 0;
  for (size_t i = 0; i < n && k < count; i += strlen(t + i) + 1) args[k++] = t + i;
  return args;
}

/* The arguments of one run: FRESH_MARK replaced by the run's number (same length). */
static char **fresh_args(char **args, unsigned number) {
  static char *out[4096];
  static char text[1 << 20];
  size_t used = 0, k = 0;
  char digits[8];
  snprintf(digits, sizeof digits, "%06u", number % 1000000);
  for (; args[k] && k + 1 < sizeof out / sizeof *out; ++k) {
    size_t n = strlen(args[k]) + 1;
    if (used + n > sizeof text) {
      fprintf(stderr, "arguments too long\n");
      exit(2);
    }
    out[k] = memcpy(text + used, args[k], n);
    used += n;
    for (char *p = out[k]; (p = strstr(p, FRESH_MARK)) != NULL; p += strlen(FRESH_MARK)) {
      memcpy(p, digits, strlen(FRESH_MARK));
    }
  }
  out[k] = NULL;
  return out;
}

static double run(char **command, double *cpu) {
  static unsigned numbers[2];
  static char **commands[2];
  int which = commands[0] == NULL || commands[0] == command ? 0 : 1;
  commands[which] = command;
  char **args = fresh_args(command, ++numbers[which]);
  struct timespec a, b;
  clock_gettime(CLOCK_MONOTONIC, &a);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(args[0], args);
    _exit(127);
  }
  int status;
  struct rusage use;
  wait4(pid, &status, 0, &use);
  *cpu = (double)(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e6 +
         (double)(use.ru_utime.tv_usec + use.ru_stime.tv_usec);
  clock_gettime(CLOCK_MONOTONIC, &b);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 127) {
    fprintf(stderr, "%s did not run\n", args[0]);
    exit(1);
  }
  return (double)(b.tv_sec - a.tv_sec) * 1e6 + (double)(b.tv_nsec - a.tv_nsec) / 1e3;
}

static int cmp(const void *x, const void *y) {
  double a = *(const double *)x, b = *(const double *)y;
  return (a > b) - (a < b);
}

static double median(double *v, int n) {
  qsort(v, (size_t)n, sizeof *v, cmp);
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

int main(int argc, char **argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: whole_process ROUNDS COMMAND_A COMMAND_B\n");
    return 2;
  }
  const int rounds = atoi(argv[1]);
  char **a = load_command(argv[2]);
  char **b = load_command(argv[3]);
  double *ta = malloc(sizeof(double) * (size_t)rounds);
  double *tb = malloc(sizeof(double) * (size_t)rounds);
  double *ratio = malloc(sizeof(double) * (size_t)rounds);
  double *ca = malloc(sizeof(double) * (size_t)rounds);
  double *cb = malloc(sizeof(double) * (size_t)rounds);
  double *cpu_ratio = malloc(sizeof(double) * (size_t)rounds);
  for (int i = 0; i < 3; ++i) {  /* warm the caches */
    run(a, &ca[0]);
    run(b, &cb[0]);
  }
  for (int i = 0; i < rounds; ++i) {
    if (i % 2) {
      tb[i] = run(b, &cb[i]);
      ta[i] = run(a, &ca[i]);
    } else {
      ta[i] = run(a, &ca[i]);
      tb[i] = run(b, &cb[i]);
    }
    ratio[i] = ta[i] / tb[i];
    cpu_ratio[i] = cb[i] > 0 ? ca[i] / cb[i] : 1;
  }
  printf("%.1f %.1f %.3f", median(ta, rounds), median(tb, rounds), median(ratio, rounds));
  printf(" %.1f %.1f %.3f\n", median(ca, rounds), median(cb, rounds), median(cpu_ratio, rounds));
  return 0;
}
