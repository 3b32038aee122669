// Sequence handle: forwards timeline edits to its SequenceTween.
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceTween.h"

namespace engine {

// Passes each edit on to the shared timeline and returns the handle itself, so calls can be
// chained. The timeline receives the added tween's shared core and makes all the checks. On a
// handle without a core an edit does nothing and logs nothing.
Sequence::Sequence(std::shared_ptr<SequenceTween> core) : Tween(std::move(core)) {}

// The cast is unchecked: it relies on the core being a SequenceTween, the one type the constructor
// takes. Callers test _core before using the result.
SequenceTween* Sequence::Timeline() const { return static_cast<SequenceTween*>(_core.get()); }

Sequence& Sequence::Append(const Tween& tween) {
    if (_core) Timeline()->Append(tween.SharedCore());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_core) Timeline()->Join(tween.SharedCore());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (_core) Timeline()->Insert(atSeconds, tween.SharedCore());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (_core) Timeline()->Prepend(tween.SharedCore());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_core) Timeline()->AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (_core) Timeline()->AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (_core) Timeline()->InsertCallback(atSeconds, std::move(callback));
    return *this;
}

}  // namespace engine
