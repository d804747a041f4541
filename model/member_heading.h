#pragma once

// Whose building and which member a calculation is for, and who made it, as typed: the
// heading of its calculation sheet. Any may be blank.

#include <string>

namespace beam {

struct MemberHeading {
    std::string project{};  // 工事名
    std::string member{};   // 部材
    std::string designer{}; // 設計者
    bool operator==(const MemberHeading&) const = default;
};

} // namespace beam
