#pragma once
// Texts that both windows, and the About box, show.

namespace app {

inline constexpr char kApplicationTitle[] = "QuorvelConsolidator";
inline constexpr char kMakerNotice[] = "Copyright (c) Quorvel. All rights reserved.";
inline constexpr char kHoverHint[] =
    "hover over upper edge and tap on green button to adjust screen size";
inline constexpr char kResizeHint[] =
    "Resize at right edge of screen to make minimize and -->> maximize buttons appear";

}  // namespace app
