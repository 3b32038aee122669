// Makes deferred clips' samples (AudioClip::Prepare) on one background thread, in the order they
// are asked for, an urgent request (a voice waiting to start) going to the front. The main thread
// never waits for it: it asks, and sees a clip is ready by AudioClip::Ready(). Nothing starts
// before Begin() (the audio device calls it once the first frame is out), so the work does not
// compete with the first frame. Where threads cannot start (the web build), Threaded() is false
// and nobody makes one: clips are then made when first played.
#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipMaker {
public:
    static bool Threaded();

    ClipMaker();
    ~ClipMaker();   // finishes the clip in hand, drops the rest
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // Queues the clip unless it is ready or queued; `urgent` moves it to the front.
    void Want(const std::shared_ptr<const AudioClip>& clip, bool urgent);
    void Begin();
    bool Idle() const;   // nothing queued and nothing in hand
    // Messages of clips whose making threw, since the last call (for the main thread to log).
    std::vector<std::string> TakeFailures();

private:
    void Run();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<const AudioClip>> _queue;
    std::shared_ptr<const AudioClip> _inHand;
    std::vector<std::string> _failures;
    std::vector<const AudioClip*> _failed;
    bool _begun = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace engine
