#pragma once

// The conversion takes paths as the bytes the system uses for them (QFile's encoding of file
// names); the window shows them as text.

#include <QString>
#include <string>

namespace brindlewick {

std::string PathBytes(const QString& path);
QString PathText(const std::string& path);

}  // namespace brindlewick
