#pragma once

// The identifiers of the program's resources (brindlewick.rc) and of the open dialog's preview
// controls. Plain defines: the resource compiler reads this file too.

#define BRINDLEWICK_ICON_ID 1
#define BRINDLEWICK_PREVIEW_TEMPLATE_ID 200
#define BRINDLEWICK_PREVIEW_PICTURE_ID 1001
#define BRINDLEWICK_PREVIEW_SIZE_ID 1002
#define BRINDLEWICK_PREVIEW_SPRITE_ID 1003
#define BRINDLEWICK_PREVIEW_NOTE_ID 1004

#ifndef RC_INVOKED
namespace brindlewick {
inline constexpr int kApplicationIconId = BRINDLEWICK_ICON_ID;
}  // namespace brindlewick
#endif
