#include "client/title/OneLineLimit.h"

#include <algorithm>

namespace voxen {

namespace {
// A line edit's maxLength of 0 would take no text at all; its own default is the widest.
constexpr int kNoInputLimit = 32767;
}  // namespace

int oneLineInputLimit(int receivedLimit) {
    return receivedLimit == 0 ? kNoInputLimit : std::max(receivedLimit, kLeastOneLineLimit);
}

}  // namespace voxen
