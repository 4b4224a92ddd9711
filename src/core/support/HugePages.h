#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Large tables that are read at scattered places (the start-up tables, the field caches) lose much
// of their time to address translation with 4 KiB pages. Asking the kernel for 2 MiB pages before
// the memory is first touched avoids most of it. A hint only: where the kernel declines, or on
// other systems, nothing changes, and the contents are never affected.
inline void AdviseHugePages(void* data, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t Huge = uintptr_t{2} << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + Huge - 1) & ~(Huge - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(Huge - 1);
    if (end > begin) {
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
#else
    (void)data;
    (void)bytes;
#endif
}

// Gives `table` n elements; when it must grow, its old contents are dropped (the callers overwrite
// every element) and the new storage is advised for huge pages before any of it is touched. When
// n needs less than half of the storage, the table is reallocated at n too: a cache sized for a
// large work area must not keep its peak memory after the area has shrunk a lot, while a small
// shrink keeps the storage, so that a window resized back and forth is not reallocated each time.
template <typename T>
void ResizeForOverwrite(std::vector<T>& table, size_t n)
{
    if (table.capacity() < n || n < table.capacity() / 2) {
        std::vector<T>().swap(table);
        table.reserve(n);
        AdviseHugePages(table.data(), n * sizeof(T));
    }
    table.resize(n);
}
