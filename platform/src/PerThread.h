#pragma once
// One object of T per thread id, made on first use and kept for the
// process's life (never destroyed: threads may ask during exit).
#include <memory>
#include <mutex>
#include <unordered_map>

#include "kxplatform/WinTypes.h"

namespace kx::detail {

template <class T>
std::shared_ptr<T> PerThread(DWORD thread) {
  static auto* mutex = new std::mutex;
  static auto* all = new std::unordered_map<DWORD, std::shared_ptr<T>>;
  std::lock_guard<std::mutex> lock(*mutex);
  std::shared_ptr<T>& item = (*all)[thread];
  if (!item) item = std::make_shared<T>();
  return item;
}

}  // namespace kx::detail
