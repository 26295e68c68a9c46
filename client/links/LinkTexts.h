#pragma once

#include <QStringView>

// What opening a link in the conversation says, exactly as the user sees it.
namespace voxen::link_texts {

inline constexpr QStringView kAddressTooLong = u"*** アドレスが長すぎるため開けません ***";

}  // namespace voxen::link_texts
