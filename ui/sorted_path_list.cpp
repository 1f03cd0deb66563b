#include "ui/sorted_path_list.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

namespace brindlewick {

bool SortedPathList::Add(const QString& path) {
  QString key = path.toCaseFolded();
  const auto place = std::lower_bound(keys_.begin(), keys_.end(), key);
  if (place != keys_.end() && *place == key) return false;
  const auto row = static_cast<int>(place - keys_.begin());
  keys_.insert(place, std::move(key));
  const QSignalBlocker byProgram(list_);
  list_.insertItem(row, path);
  return true;
}

void SortedPathList::RemoveAt(int row) {
  if (row < 0 || row >= list_.count()) return;
  keys_.erase(keys_.begin() + row);
  const QSignalBlocker byProgram(list_);
  delete list_.takeItem(row);
}

}  // namespace brindlewick
