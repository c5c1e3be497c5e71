/*
 * Runs one background thread fed through a mutex-guarded mailbox: at most one waiting capture and
 * a removal flag, with the removal taken first. The caller fills buffers from take_buffer and
 * hands them over with submit, and the worker keeps each written capture as spare_ for reuse.
 * busy_ stays true through the finished_ callback, so wait_idle, which waits on done_ for idle(),
 * returns only after the report.
 */
#include "editor/recovery/recovery_worker.h"

#include <algorithm>
#include <utility>

RecoveryWorker::RecoveryWorker(RecoveryFolder& folder, std::function<void()> finished)
    : folder_(folder), finished_(std::move(finished)), thread_([this] { run(); }) {}

RecoveryWorker::~RecoveryWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    // With no capture waiting, run's wait sees only stop_ (or a pending removal), so the loop ends
    // after the job in hand.
    waiting_.reset();
  }
  wake_.notify_all();
  thread_.join();
}

std::unique_ptr<RecoveryCapture> RecoveryWorker::take_buffer() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (waiting_) return std::move(waiting_);
  if (spare_) return std::move(spare_);
  return std::make_unique<RecoveryCapture>();
}

void RecoveryWorker::submit(std::unique_ptr<RecoveryCapture> capture) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = std::move(capture);
  }
  wake_.notify_all();
}

void RecoveryWorker::remove_copy() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The dropped capture's storage is kept as spare_ when there is none, so the next take_buffer
    // need not allocate.
    if (waiting_ && !spare_) spare_ = std::move(waiting_);
    waiting_.reset();
    remove_asked_ = true;
  }
  wake_.notify_all();
  // idle() needs remove_asked_ and busy_ both false, so this returns only once the removal has
  // run.
  wait_idle();
}

void RecoveryWorker::wait_idle() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return idle(); });
}

void RecoveryWorker::assume_written(const std::string& bytes) {
  wait_idle();  // last_ is the worker's while it works
  std::lock_guard<std::mutex> lock(mutex_);
  last_.assign(bytes.begin(), bytes.end());
  last_info_ = folder_.copy_info();
}

RecoveryWorker::Status RecoveryWorker::status() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return status_;
}

void RecoveryWorker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The removal is checked before waiting_, so a capture submitted after remove_copy is written
    // only after the copy is gone.
    wake_.wait(lock, [this] { return stop_ || remove_asked_ || waiting_; });
    if (remove_asked_) {
      remove_asked_ = false;
      busy_ = true;
      lock.unlock();
      folder_.remove_copy();
      // With last_ cleared, the next capture is written even if it matches the removed copy.
      last_.clear();
      lock.lock();
      status_.failing = false;
      status_.error.clear();
    } else if (waiting_) {
      std::unique_ptr<RecoveryCapture> capture = std::move(waiting_);
      busy_ = true;
      lock.unlock();
      write(*capture);
      lock.lock();
      // The written capture replaces any earlier spare_.
      spare_ = std::move(capture);
    } else {
      return;  // stop asked, nothing left
    }
    if (finished_) {  // still busy: a wait_idle returns after the report
      lock.unlock();
      finished_();
      lock.lock();
    }
    busy_ = false;
    done_.notify_all();
  }
}

void RecoveryWorker::write(RecoveryCapture& capture) {
  std::string error;
  bool ok = encode_capture(capture, encoded_, error);
  // has_copy() is part of the test, so the bytes are written again whenever the folder reports no
  // copy, even if last_ still matches.
  const bool same = ok && folder_.has_copy() && encoded_.size() == last_.size() &&
                    std::equal(encoded_.begin(), encoded_.end(), last_.begin()) &&
                    capture.info.describes_same_level(last_info_);
  if (ok && !same) {
    ok = folder_.write_copy(encoded_.data(), encoded_.size(), capture.info, error);
    if (ok) {
      // Swapping instead of copying: last_ takes the new bytes, and encoded_ keeps the old storage
      // for the next encode.
      std::swap(encoded_, last_);
      last_info_ = folder_.copy_info();
    }
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // A skipped write counts as success and clears an earlier error, but does not add to writes.
  status_.failing = !ok;
  status_.error = ok ? "" : error;
  if (ok && !same) ++status_.writes;
}
