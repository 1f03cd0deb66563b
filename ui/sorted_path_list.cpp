#include "ui/sorted_path_list.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <iterator>

namespace brindlewick {

namespace {

struct NewEntry {
  QString key;
  const QString* path;
};

// The entries of `paths` that are not listed yet, sorted by key; of several paths with one
// key, the first in `paths` wins, as if they had been added one by one.
std::vector<NewEntry> UnlistedSorted(const QStringList& paths, const std::vector<QString>& listedKeys) {
  std::vector<NewEntry> entries;
  entries.reserve(static_cast<std::size_t>(paths.size()));
  for (const QString& path : paths) entries.push_back({path.toCaseFolded(), &path});
  std::stable_sort(entries.begin(), entries.end(), [](const NewEntry& a, const NewEntry& b) { return a.key < b.key; });
  const auto sameKey = [](const NewEntry& a, const NewEntry& b) { return a.key == b.key; };
  entries.erase(std::unique(entries.begin(), entries.end(), sameKey), entries.end());
  std::erase_if(entries, [&](const NewEntry& e) { return std::binary_search(listedKeys.begin(), listedKeys.end(), e.key); });
  return entries;
}

}  // namespace

void SortedPathList::AddAll(const QStringList& paths) {
  const std::vector<NewEntry> entries = UnlistedSorted(paths, keys_);
  if (entries.empty()) return;

  // Rows are inserted from the last gap to the first, so that the rows still to be filled
  // keep their numbers.
  const QSignalBlocker byProgram(list_);
  auto end = entries.end();
  while (end != entries.begin()) {
    const auto row = std::lower_bound(keys_.begin(), keys_.end(), (end - 1)->key) - keys_.begin();
    const auto begin = std::partition_point(entries.begin(), end, [&](const NewEntry& e) {
      return row > 0 && e.key < keys_[static_cast<std::size_t>(row - 1)];
    });
    QStringList block;
    block.reserve(static_cast<qsizetype>(end - begin));
    for (auto e = begin; e != end; ++e) block << *e->path;
    list_.insertItems(static_cast<int>(row), block);
    end = begin;
  }

  std::vector<QString> merged;
  merged.reserve(keys_.size() + entries.size());
  auto listed = keys_.begin();
  for (const NewEntry& e : entries) {
    while (listed != keys_.end() && *listed < e.key) merged.push_back(std::move(*listed++));
    merged.push_back(e.key);
  }
  std::move(listed, keys_.end(), std::back_inserter(merged));
  keys_ = std::move(merged);
}

void SortedPathList::RemoveAt(int row) {
  if (row < 0 || row >= list_.count()) return;
  keys_.erase(keys_.begin() + row);
  const QSignalBlocker byProgram(list_);
  delete list_.takeItem(row);
}

}  // namespace brindlewick
