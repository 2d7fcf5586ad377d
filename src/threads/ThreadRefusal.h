// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Why a thread could not be started. glibc answers EAGAIN both when a limit
// on threads is reached and when the address space has no room left for
// the new thread's stack; the second is a lack of memory and is told as
// one, so that a run short of memory always ends in the same way.

#include <system_error>

namespace threads {

// Throws std::bad_alloc when a stack for a new thread cannot be mapped
// now, else `refusal` itself.
[[noreturn]] void ThrowNoThread(const std::system_error& refusal);

}  // namespace threads
