// The application object: starts the main dialog and ends with it.
#pragma once

#include <QString>

class UserPrompts;

class CZembrixApp {
 public:
  // Runs the main dialog modally, with startSource (a file handed to the
  // program; empty: none) in its source field; returns false, after which the
  // program ends. Needs a QApplication; prompts stand in for Qt's own dialogs
  // in tests.
  bool InitInstance(const QString& startSource = {});
  bool InitInstance(UserPrompts& prompts, const QString& startSource = {});
};
