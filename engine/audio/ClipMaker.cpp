// The hand-off is the clip itself: the worker fills its samples under the clip's own lock and
// publishes them with a release store; the main thread's Ready() is the matching acquire. The
// queue is the only state shared with the worker, under _mutex.
#include "engine/audio/ClipMaker.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace engine {

bool ClipMaker::Threaded() {
#ifdef __EMSCRIPTEN__
    return false;   // built without -pthread: std::thread cannot start one
#else
    return true;    // even on one core: the scheduler keeps frames going while a clip is made
#endif
}

ClipMaker::ClipMaker() : _thread([this] { Run(); }) {}

ClipMaker::~ClipMaker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
        _queue.clear();
    }
    _wake.notify_all();
    _thread.join();
}

void ClipMaker::Want(const std::shared_ptr<const AudioClip>& clip, bool urgent) {
    if (!clip || clip->Ready()) return;
    {
        std::lock_guard lock(_mutex);
        if (_inHand == clip || std::find(_failed.begin(), _failed.end(), clip.get()) != _failed.end()) return;
        auto it = std::find(_queue.begin(), _queue.end(), clip);
        if (it != _queue.end()) {
            if (!urgent || it == _queue.begin()) return;
            _queue.erase(it);
        }
        if (urgent) _queue.push_front(clip);
        else _queue.push_back(clip);
    }
    _wake.notify_one();
}

void ClipMaker::Begin() {
    {
        std::lock_guard lock(_mutex);
        if (_begun) return;
        _begun = true;
    }
    _wake.notify_one();
}

bool ClipMaker::Idle() const {
    std::lock_guard lock(_mutex);
    return _queue.empty() && !_inHand;
}

std::vector<std::string> ClipMaker::TakeFailures() {
    std::lock_guard lock(_mutex);
    return std::exchange(_failures, {});
}

void ClipMaker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || (_begun && !_queue.empty()); });
        if (_stop) return;
        _inHand = std::move(_queue.front());
        _queue.pop_front();
        const std::shared_ptr<const AudioClip> clip = _inHand;
        lock.unlock();
        std::string failure;
        try {
            clip->Prepare();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        lock.lock();
        _inHand.reset();
        if (!failure.empty()) {
            _failures.push_back(std::move(failure));
            _failed.push_back(clip.get());   // not tried again: a recipe that throws throws every time
        }
    }
}

}  // namespace engine
