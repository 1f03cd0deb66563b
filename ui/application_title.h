#pragma once

namespace brindlewick {

// The name the running program goes by: its window's caption and the caption of its error
// messages.
inline constexpr char kApplicationTitle[] = "Brindlewick";

}  // namespace brindlewick
