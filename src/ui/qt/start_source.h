// The file handed to the program (dropped on its icon, or "打开方式"): its first argument.
#pragma once

#include <QString>
#include <QStringList>

// arguments as QApplication::arguments() gives them, the program first and
// Qt's own options taken out; empty when no file was handed over.
[[nodiscard]] QString StartSource(const QStringList& arguments);
