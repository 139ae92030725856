#pragma once

#include "ui/UserDialogs.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <deque>
#include <exception>
#include <utility>
#include <vector>

namespace tavir {

// The user of a window test: answers questions and file dialogs from a script the test writes
// beforehand, and records everything shown. A question without a scripted answer fails the test
// and gets the cautious answer (No, Cancel, no file), so a test never waits.
// Answers still unused when the object goes fail the test too: the window asked less than
// expected.
class ScriptedDialogs : public UserDialogs {
public:
    struct Question {
        QString text;
        bool withCancel = false;
        bool yesIsDefault = false;
    };
    struct SaveDialog {
        QString title;
        QString proposal;
        QString filter;
    };

    ScriptedDialogs() = default;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
    ~ScriptedDialogs() override {
        EXPECT_TRUE(yesNo_.empty() && yesNoCancel_.empty() && choices_.empty() &&
                    openPaths_.empty() && savePaths_.empty())
            << "scripted answers left unused: " << yesNo_.size() << " yes/no, "
            << yesNoCancel_.size() << " yes/no/cancel, " << choices_.size() << " choice, "
            << openPaths_.size() << " open, " << savePaths_.size() << " save";
    }

    // The script, consumed in order per kind. An empty path cancels the file dialog.
    void AnswerYesNo(bool yes) { yesNo_.push_back(yes); }
    void AnswerYesNoCancel(Answer answer) { yesNoCancel_.push_back(answer); }
    // The index of the button chosen in the next question with buttons of its own.
    void AnswerChoice(int index) { choices_.push_back(index); }
    void AnswerOpen(const QString& path) { openPaths_.push_back(path); }
    void AnswerSave(const QString& path) { savePaths_.push_back(path); }
    // The next open dialog fails with this exception instead of answering.
    void FailNextOpen(std::exception_ptr failure) { openFailure_ = std::move(failure); }

    // What the user saw, in order.
    const QStringList& Messages() const { return messages_; }
    const std::vector<Question>& Questions() const { return questions_; }
    QStringList QuestionTexts() const {
        QStringList texts;
        for (const Question& question : questions_) {
            texts << question.text;
        }
        return texts;
    }
    // The buttons of each question with buttons of its own.
    const std::vector<QStringList>& ChoiceButtons() const { return choiceButtons_; }
    const QStringList& OpenFilters() const { return openFilters_; }
    const std::vector<SaveDialog>& SaveDialogs() const { return saveDialogs_; }

    // Forgets what was seen so far, so that a check looks only at what follows; keeps the script.
    void ClearRecords() {
        messages_.clear();
        questions_.clear();
        choiceButtons_.clear();
        openFilters_.clear();
        saveDialogs_.clear();
    }

    void ShowMessage(const QString& text) override { messages_ << text; }
    bool AskYesNo(const QString& text, bool yesIsDefault) override {
        questions_.push_back({text, false, yesIsDefault});
        return Next(yesNo_, "yes/no question", text, false);
    }
    Answer AskYesNoCancel(const QString& text) override {
        questions_.push_back({text, true, false});
        return Next(yesNoCancel_, "yes/no/cancel question", text, Answer::Cancel);
    }
    int AskChoice(const QString& text, const QStringList& choices) override {
        questions_.push_back({text, false, false});
        choiceButtons_.push_back(choices);
        return Next(choices_, "choice question", text, static_cast<int>(choices.size()) - 1);
    }
    QString ChooseFileToOpen(const QString& filter) override {
        openFilters_ << filter;
        if (openFailure_) {
            std::rethrow_exception(std::exchange(openFailure_, nullptr));
        }
        return Next(openPaths_, "open dialog", filter, QString());
    }
    QString ChooseFileToSave(const QString& title, const QString& proposal,
                             const QString& filter) override {
        saveDialogs_.push_back({title, proposal, filter});
        return Next(savePaths_, "save dialog", proposal, QString());
    }

private:
    template <typename T>
    static T Next(std::deque<T>& script, const char* what, const QString& context, T fallback) {
        if (script.empty()) {
            ADD_FAILURE() << "no scripted answer for the " << what << ": " << context.toStdString();
            return fallback;
        }
        T answer = std::move(script.front());
        script.pop_front();
        return answer;
    }

    std::deque<bool> yesNo_;
    std::deque<Answer> yesNoCancel_;
    std::deque<int> choices_;
    std::deque<QString> openPaths_;
    std::deque<QString> savePaths_;
    std::exception_ptr openFailure_;

    QStringList messages_;
    std::vector<Question> questions_;
    std::vector<QStringList> choiceButtons_;
    QStringList openFilters_;
    std::vector<SaveDialog> saveDialogs_;
};

} // namespace tavir
