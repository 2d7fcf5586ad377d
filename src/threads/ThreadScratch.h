// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Working memory kept by each thread for itself from call to call: one T a
// thread, made when the thread first asks and destroyed when it ends. A
// `thread_local` with a destructor would do the same, but registering that
// destructor in a new thread takes memory, and glibc ends the whole process
// when it has none ("failed to register TLS destructor"). Here a thread
// that cannot have its T is told by std::bad_alloc, which fails only its
// own work. Give each use its own type T: one T a thread and type.

#include <pthread.h>

#include <memory>
#include <new>

namespace threads {

template <class T>
class TThreadScratch {
 public:
  // This thread's T, value-initialised at the first call; throws
  // std::bad_alloc when it cannot be made.
  static T& Mine() {
    if (mine_) return *mine_;
    return Make();
  }

 private:
  static T& Make() {
    static const pthread_key_t key = NewKey();  // a throw leaves it for the next call
    auto made = std::make_unique<T>();
    if (pthread_setspecific(key, made.get()) != 0) throw std::bad_alloc();
    mine_ = made.release();  // the key now destroys it when the thread ends
    return *mine_;
  }

  static pthread_key_t NewKey() {
    pthread_key_t key;
    if (pthread_key_create(&key, [](void* made) { delete static_cast<T*>(made); }) != 0)
      throw std::bad_alloc();
    return key;
  }

  // A plain pointer needs no destructor registered for it.
  static inline thread_local T* mine_ = nullptr;
};

}  // namespace threads
