#pragma once
// Message boxes: the one way the program tells the user something. Tests
// install a recorder that keeps the texts and answers questions from a queue.
#include <QString>
#include <QStringList>
#include <deque>

namespace platform {

enum class MessageKind { Information, Warning, Error, Question };

class Messages
{
public:
    virtual ~Messages() = default;
    virtual void information(const QString &text) = 0;
    virtual void warning(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    // "Ja" answers true, "Nej" false.
    virtual bool question(const QString &text) = 0;
};

// Real message boxes with Swedish buttons ("OK", "Ja", "Nej").
class DialogMessages : public Messages
{
public:
    void information(const QString &text) override;
    void warning(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
};

// Keeps every message; questions take their answers from a queue ("Nej" when
// it is empty).
class RecordedMessages : public Messages
{
public:
    struct Entry
    {
        MessageKind kind;
        QString text;
    };
    void information(const QString &text) override { entries.push_back({MessageKind::Information, text}); }
    void warning(const QString &text) override { entries.push_back({MessageKind::Warning, text}); }
    void error(const QString &text) override { entries.push_back({MessageKind::Error, text}); }
    bool question(const QString &text) override;

    QStringList texts() const;
    void clear() { entries.clear(); }

    std::deque<bool> answers;
    std::vector<Entry> entries;
};

// Writes every message to standard error instead of showing it, one line
// "Vistra: <kind>: <text>" each (line breaks in a text become " / "), and
// answers every question "Nej". The program uses it in place of the dialogs
// when started with VISTRA_MESSAGES=stderr, so that a script can start an
// installed Vistra (with --quit-when-idle) and read what a pupil would have
// been told.
class StderrMessages : public Messages
{
public:
    void information(const QString &text) override { write("information", text); }
    void warning(const QString &text) override { write("varning", text); }
    void error(const QString &text) override { write("fel", text); }
    bool question(const QString &text) override;

private:
    static void write(const char *kind, const QString &text);
};

// The installed messages; else, with VISTRA_MESSAGES=stderr, StderrMessages;
// else the dialogs.
Messages &messages();
// Installs `m` (not owned) and returns the previous one; nullptr restores the dialogs.
Messages *setMessages(Messages *m);

} // namespace platform
