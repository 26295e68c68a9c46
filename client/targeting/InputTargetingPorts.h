#pragma once

#include "client/targeting/TargetingPorts.h"

namespace voxen {

struct InputContext;

// The targeting's view of the client through the input line's context: the connection's rows,
// the conversation's notices and the window's title.
class InputTargetingPorts final : public TargetingPorts {
public:
    explicit InputTargetingPorts(InputContext& context) : m_context(context) {}

    bool isSlotOpen(int slot) const override;
    void showNotice(QStringView text) override;
    bool isTitleFree() const override;

private:
    InputContext& m_context;
};

}  // namespace voxen
