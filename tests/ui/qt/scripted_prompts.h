// Prompts a test answers in advance, remembering what the dialog asked.
#pragma once

#include <QWidget>
#include <deque>

#include "ui/qt/user_prompts.h"

// One recorded ShowMessage call; the owner is kept so tests can check the box was parented to the
// dialog.
struct ShownMessage {
  QWidget* owner = nullptr;
  QString caption;
  QString text;
};

class ScriptedPrompts final : public UserPrompts {
 public:
  // Records the owner and the offered filters, then answers with the next queued file answer.
  std::optional<QString> OpenFile(QWidget* owner, const QStringList& nameFilters) override {
    fileOwners.push_back(owner);
    offeredFilters.push_back(nameFilters);
    return Next(fileAnswers);
  }
  std::optional<QString> PickFolder(QWidget* owner, const QString& title) override {
    folderOwners.push_back(owner);
    folderTitles.push_back(title);
    return Next(folderAnswers);
  }
  void ShowMessage(QWidget* owner, const QString& caption, const QString& text) override {
    messages.push_back({owner, caption, text});
  }

  // File prompts, folder prompts and messages together; zero means the dialog asked the user
  // nothing.
  int Asked() const {
    return static_cast<int>(offeredFilters.size() + folderTitles.size() + messages.size());
  }

  // Answers in order; nothing left means the user cancels.
  std::deque<std::optional<QString>> fileAnswers;
  std::deque<std::optional<QString>> folderAnswers;

  std::vector<QWidget*> fileOwners;
  std::vector<QStringList> offeredFilters;
  std::vector<QWidget*> folderOwners;
  std::vector<QString> folderTitles;
  std::vector<ShownMessage> messages;

 private:
  // Takes the front answer off the queue. An empty queue cancels, and so does a queued
  // std::nullopt.
  static std::optional<QString> Next(std::deque<std::optional<QString>>& answers) {
    if (answers.empty()) return std::nullopt;
    std::optional<QString> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};
