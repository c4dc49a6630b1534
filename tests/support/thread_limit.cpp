/*
 * Each live ScopedNoNewThreads raises g_refusing; while it is above zero, this process's
 * pthread_create counts a refusal and returns EAGAIN, and otherwise it hands the call to the next
 * pthread_create that dlsym finds.
 */
#include "thread_limit.h"

#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>

namespace {

std::atomic<int> g_refusing{0};
std::atomic<int> g_refused{0};

using CreateFn = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

}  // namespace

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*), void* arg) {
  if (g_refusing.load() > 0) {
    ++g_refused;
    return EAGAIN;
  }
  // Looked up once, on the first start that is let through.
  static const CreateFn next = reinterpret_cast<CreateFn>(dlsym(RTLD_NEXT, "pthread_create"));
  return next(thread, attr, start, arg);
}

namespace zvtest {

ScopedNoNewThreads::ScopedNoNewThreads() { ++g_refusing; }
ScopedNoNewThreads::~ScopedNoNewThreads() { --g_refusing; }
int RefusedThreadStarts() { return g_refused.load(); }

}  // namespace zvtest
