// Runs independent jobs in forked child processes, several at a time. Each job starts from a
// fresh copy of the parent, so nothing one job does (the synthesiser's carried state in
// particular) reaches another: the result of a job depends on its own input alone.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// What a job sends back: its bytes, or an error text.
struct WorkerResult {
  bool ok = false;
  std::string bytes;  // the result, or the error text when !ok
};

// Runs work(i) for i in [0, count) with at most `parallel` children at once, and calls
// done(i, result) in the parent as each one ends (in the order they end). False when a child
// could not be started.
bool pack_run_workers(size_t count, int parallel, const std::function<WorkerResult(size_t)>& work,
                      const std::function<void(size_t, const WorkerResult&)>& done);

// The number of children worth running at once on this machine.
int pack_default_parallelism();
