#include "ui/qt/path_bytes.h"

#include <QByteArray>
#include <QFile>

namespace brindlewick {

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString PathText(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

}  // namespace brindlewick
