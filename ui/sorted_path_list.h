#pragma once

// The file list's rules on top of a list widget: entries are kept in ascending order ignoring
// letter case, and a path equal to a listed one ignoring case is not listed again.
//
// Both rules use one key per entry, its case-folded text, held in a sorted vector beside the
// widget's rows, so the order and the duplicate check can never disagree about which paths
// are "the same". A dialog's whole choice is added in one go: sorted once, merged with the
// listed keys, and handed to the widget as one block of rows per gap between listed entries,
// so that adding n paths costs n log n rather than n widget insertions of n rows each. Order among keys is character-code order, the
// same on every system whatever its locale.
//
// The widget's own signals are held back while an entry is added or removed, so that they
// report only the user's changes of selection.

#include <QString>
#include <QStringList>
#include <vector>

class QListWidget;

namespace brindlewick {

class SortedPathList {
 public:
  // `list` must be empty and must only be changed through this object from now on.
  explicit SortedPathList(QListWidget& list) : list_(list) {}

  // Lists each of `paths` at its sorted place unless an equal path (ignoring case) is listed
  // already or comes earlier in `paths`. The result is the same as adding them one by one in
  // their order.
  void AddAll(const QStringList& paths);

  // Removes the entry at `row`; a row the list does not hold is ignored.
  void RemoveAt(int row);

 private:
  QListWidget& list_;
  std::vector<QString> keys_;  // case-folded, one per row, in the rows' order
};

}  // namespace brindlewick
