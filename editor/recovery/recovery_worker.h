// The thread that encodes and writes the recovery copies, so that the main
// loop only captures the level (recovery_capture.h) and never waits for the
// disk while the user edits.
//
// Jobs run one at a time in the order asked: a capture handed over while
// another is being written waits, and a newer capture replaces one that is
// still waiting (only the latest level matters). A removal drops any waiting
// capture and runs after the job in hand; its caller waits for it.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "editor/mapfile/file_bytes.h"
#include "editor/recovery/recovery_capture.h"
#include "editor/recovery/recovery_folder.h"

// How often the main loop looks for changes to copy while the user edits:
// a change is captured at most this long after it was made.
constexpr double RECOVERY_TICK_SECONDS = 1.0;

class RecoveryWorker {
 public:
  // What the last job did, and whether copies are being kept.
  struct Status {
    bool failing = false;     // the last write failed (no current copy of the latest level)
    std::string error;        // why, when failing
    uint64_t writes = 0;      // copies written so far
  };

  // `folder` must outlive the worker and is used only by it from now on.
  // `finished` (may be empty) is called on the worker's thread after every
  // job, outside the worker's lock, before wait_idle lets its caller go.
  RecoveryWorker(RecoveryFolder& folder, std::function<void()> finished);
  // Lets the job in hand finish, drops a waiting capture, and joins.
  ~RecoveryWorker();
  RecoveryWorker(const RecoveryWorker&) = delete;
  RecoveryWorker& operator=(const RecoveryWorker&) = delete;

  // A capture to fill: the waiting one taken back (the new capture replaces
  // it), else one whose storage was used before, else a new one. Its storage
  // is reused, so a steady capture allocates nothing.
  std::unique_ptr<RecoveryCapture> take_buffer();
  // Hands a filled capture over. It is written unless it encodes to the same
  // bytes, with an equal description, as the copy there already.
  void submit(std::unique_ptr<RecoveryCapture> capture);
  // Removes the copy after the job in hand, dropping a waiting capture, and
  // waits until it is gone.
  void remove_copy();
  // Waits until no job is in hand or waiting.
  void wait_idle();
  // The copy there already holds `bytes` (an adopted copy), so an equal
  // capture need not be written again.
  void assume_written(const std::string& bytes);

  Status status() const;

 private:
  void run();
  void write(RecoveryCapture& capture);
  bool idle() const { return !busy_ && !waiting_ && !remove_asked_; }

  RecoveryFolder& folder_;
  std::function<void()> finished_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;   // a job or the stop request arrived
  std::condition_variable done_;   // a job finished
  std::unique_ptr<RecoveryCapture> waiting_;  // next capture to write
  std::unique_ptr<RecoveryCapture> spare_;    // a written capture's storage, for reuse
  bool remove_asked_ = false;
  bool busy_ = false;
  bool stop_ = false;
  Status status_;

  // Worker thread only.
  FileBytes encoded_;   // the capture being written
  FileBytes last_;      // the bytes of the current copy
  RecoveryInfo last_info_;

  std::thread thread_;  // last: started once everything above exists
};
