// How many boxes MsgBox has put up in this process: a caller that keeps the
// result of a step for later records can tell that the step showed none.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

std::uint64_t messageBoxesShown();
// The text of the last box MsgBox put up (or held) on this thread: with the
// count above, a caller whose callee told its failure only in a box can
// still write the cause where the box is not seen, such as a log.
const std::string& lastMessageBoxText();

// While a thread holds its boxes, MsgBox and InputBox there show nothing:
// each adds one to `*held` (and to the count above) and gives the answer that
// stops what it asks. A thread working ahead of the one that may show boxes
// holds them, and its work is done again there when any was held. Null ends
// the hold.
void holdBoxesOnThisThread(std::uint64_t* held);

// The boxes of this thread held into the count while it lives.
class HeldBoxes {
public:
    explicit HeldBoxes(std::uint64_t& held) { holdBoxesOnThisThread(&held); }
    ~HeldBoxes() { holdBoxesOnThisThread(nullptr); }
    HeldBoxes(const HeldBoxes&) = delete;
    HeldBoxes& operator=(const HeldBoxes&) = delete;
};

}  // namespace platform
