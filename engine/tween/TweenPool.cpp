// Block pool: bump allocation inside the newest chunk, free lists for reuse.
#include "engine/tween/TweenPool.h"

namespace engine {

namespace {
constexpr std::align_val_t CHUNK_ALIGNMENT{TweenPool::BLOCK_UNIT};
}

TweenPool::~TweenPool() {
    for (std::byte* chunk : _chunks) ::operator delete(chunk, CHUNK_ALIGNMENT);
}

void* TweenPool::Allocate(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > MAX_BLOCK) return ::operator new(bytes);
    const size_t cls = ClassOf(bytes);
    if (FreeBlock* block = _free[cls]) {
        _free[cls] = block->next;
        return block;
    }
    const size_t size = (cls + 1) * BLOCK_UNIT;
    if (_left < size) {
        // The tail of the old chunk (smaller than one block) is left unused.
        _chunks.reserve(_chunks.size() + 1);
        _chunks.push_back(static_cast<std::byte*>(::operator new(CHUNK_SIZE, CHUNK_ALIGNMENT)));
        _cursor = _chunks.back();
        _left = CHUNK_SIZE;
    }
    void* block = _cursor;
    _cursor += size;
    _left -= size;
    return block;
}

void TweenPool::Free(void* block, size_t bytes) {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > MAX_BLOCK) {
        ::operator delete(block);
        return;
    }
    const size_t cls = ClassOf(bytes);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = _free[cls];
    _free[cls] = free;
}

}  // namespace engine
