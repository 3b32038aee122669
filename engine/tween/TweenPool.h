// Memory for tween objects: fixed-size blocks carved from 64 KiB chunks, one free list per block
// size (multiples of 64 bytes). Tweens made one after another sit next to each other, so the
// per-frame pass over thousands of them streams through memory instead of hopping over the heap,
// and a freed block is reused by the next tween of its size without a call to the system heap.
// Shared by the TweenManager and every tween allocated from it (through PoolAllocator), so the
// memory stays valid while any Tween handle still holds a tween.
#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace engine {

class TweenPool {
public:
    static constexpr size_t BLOCK_UNIT = 64;       // bytes; one cache line
    static constexpr size_t MAX_BLOCK = 1024;      // larger objects come from the system heap
    static constexpr size_t CHUNK_SIZE = 64 * 1024;

    TweenPool() = default;
    ~TweenPool();
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    void* Allocate(size_t bytes);
    void Free(void* block, size_t bytes);

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static size_t ClassOf(size_t bytes) { return (bytes + BLOCK_UNIT - 1) / BLOCK_UNIT - 1; }

    std::array<FreeBlock*, MAX_BLOCK / BLOCK_UNIT> _free{};
    std::vector<std::byte*> _chunks;   // cache-line aligned, owned
    std::byte* _cursor = nullptr;   // unused rest of the newest chunk
    size_t _left = 0;
};

// A standard allocator over a shared TweenPool, for std::allocate_shared.
template <class T>
class PoolAllocator {
public:
    using value_type = T;

    explicit PoolAllocator(std::shared_ptr<TweenPool> pool) : _pool(std::move(pool)) {}
    template <class U>
    PoolAllocator(const PoolAllocator<U>& other) : _pool(other.Pool()) {}

    T* allocate(size_t n) { return static_cast<T*>(_pool->Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { _pool->Free(p, n * sizeof(T)); }

    const std::shared_ptr<TweenPool>& Pool() const { return _pool; }
    template <class U>
    bool operator==(const PoolAllocator<U>& other) const { return _pool == other.Pool(); }

private:
    std::shared_ptr<TweenPool> _pool;
};

}  // namespace engine
