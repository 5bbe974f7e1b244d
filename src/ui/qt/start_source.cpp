// The file handed to the program: its first argument; any after it are left alone.
#include "ui/qt/start_source.h"

QString StartSource(const QStringList& arguments) {
  return arguments.size() > 1 ? arguments.at(1) : QString();
}
