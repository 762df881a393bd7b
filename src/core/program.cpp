/*
 * Keeps the one program-wide state behind a replaceable owner, the reset hooks that run after it
 * is replaced, the change-listener list that views follow, and the default barcode module width.
 * Listeners are held as id and function pairs. A removal during a notification blanks its entry
 * instead of erasing it, and the outermost notify sweeps the blanks afterwards, so walks by index
 * stay valid.
 */
#include "core/program.h"

#include <memory>
#include <utility>
#include <vector>

namespace pelvanto {

namespace {
std::unique_ptr<Program>& programSlot() {
    // Created on first use, so program() works before initGlobals. resetProgram replaces the
    // pointee, so no Program& should be held across a reset.
    static std::unique_ptr<Program> slot = std::make_unique<Program>();
    return slot;
}

std::vector<std::function<void()>>& resetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

Program& program() { return *programSlot(); }

void resetProgram() {
    // The new state is in place before any hook runs, so a hook that reads program() sees the
    // fresh one.
    programSlot() = std::make_unique<Program>();
    // By index: a hook may register another one while the list runs.
    auto& hooks = resetHooks();
    for (size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i]) hooks[i]();
}

void addProgramResetHook(std::function<void()> hook) {
    if (hook) resetHooks().push_back(std::move(hook));
}

namespace {
int nextListenerId = 0;  // run-wide, so an id is never given twice
}  // namespace

int ChangeListeners::add(ChangeListener listener) {
    if (!listener) return 0;
    // Pre-increment makes the first id 1, leaving 0 to mean both a refused listener and a blanked
    // entry.
    const int id = ++nextListenerId;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void ChangeListeners::remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->first != id) continue;
        if (notifying_ > 0) {
            // The running notification walks the list by index.
            it->first = 0;
            it->second = nullptr;
        } else {
            listeners_.erase(it);
        }
        return;
    }
}

void ChangeListeners::notify(const DocumentChange& change) {
    ++notifying_;
    // By index: a listener may add or remove listeners while the list runs.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (!listeners_[i].second) continue;
        // The listener is copied out first, because one that adds a listener can reallocate the
        // vector and one that removes itself blanks the entry it runs from.
        const ChangeListener listener = listeners_[i].second;
        listener(change);
    }
    // notifying_ counts nesting. Only the outermost notify erases blanked entries, because an
    // inner erase would shift indices that an outer loop is still using.
    if (--notifying_ == 0) std::erase_if(listeners_, [](const auto& entry) { return entry.first == 0; });
}

int ChangeListeners::count() const {
    int n = 0;
    for (const auto& entry : listeners_)
        if (entry.first != 0) ++n;
    return n;
}

int addChangeListener(ChangeListener listener) { return program().changeListeners.add(std::move(listener)); }
void removeChangeListener(int id) { program().changeListeners.remove(id); }
void notifyChange(const DocumentChange& change) {
    // A change with no bits set reaches no listener.
    if (change.what != 0) program().changeListeners.notify(change);
}

float ean13ModuleWidth(int32_t /*symbology*/, const std::string& /*data*/, bool /*checkDigit*/,
                       int32_t rotation, const std::string& /*wideNarrowRatio*/, float boxWidth,
                       float boxHeight) {
    // At 90 or 270 degrees the bars run along the box height. For example, an extent of 3390 gives
    // 3390 / 113 * 0.3937 ≈ 11.81.
    const bool upright = rotation == 90 || rotation == 270;
    const float extent = upright ? boxHeight : boxWidth;
    return extent / 113.0f * 0.3937f;
}

}  // namespace pelvanto
