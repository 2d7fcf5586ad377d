// SPDX-License-Identifier: GPL-3.0-or-later
#include "threads/ThreadRefusal.h"

#include <pthread.h>
#include <sys/mman.h>

#include <cstddef>
#include <new>

namespace threads {

void ThrowNoThread(const std::system_error& refusal) {
  if (refusal.code() != std::errc::resource_unavailable_try_again) throw refusal;
  // A new thread's stack, as large as the stack limit made it at the start.
  std::size_t stack = std::size_t{8} << 20;
  pthread_attr_t defaults;
  if (pthread_getattr_default_np(&defaults) == 0) {
    pthread_attr_getstacksize(&defaults, &stack);
    pthread_attr_destroy(&defaults);
  }
  // Reserved only, as a stack is: it counts against the address space
  // without taking memory.
  void* room = mmap(nullptr, stack, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (room == MAP_FAILED) throw std::bad_alloc();
  munmap(room, stack);
  throw refusal;
}

}  // namespace threads
