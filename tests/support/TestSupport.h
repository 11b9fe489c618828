#pragma once
// Helpers shared by the tests: fixture folders and the message recorder.
#include "app/ProgramState.h"
#include "platform/Messages.h"
#include "services/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// Records every message box for the life of a test.
class MessageRecorder
{
public:
    MessageRecorder() { previous_ = platform::setMessages(&recorded); }
    ~MessageRecorder()
    {
        // Only undo our own installation: a newer recorder may have replaced it.
        platform::Messages *current = platform::setMessages(previous_);
        if (current != &recorded)
            platform::setMessages(current);
    }
    platform::RecordedMessages recorded;

private:
    platform::Messages *previous_ = nullptr;
};

// A throw-away installation: ProgramFolder with the given sub-folders.
struct FixtureTree
{
    QTemporaryDir dir;

    QString path(const QString &rel = {}) const { return rel.isEmpty() ? dir.path() : dir.path() + QLatin1Char('/') + rel; }

    // Writes `lines` (CR LF, Windows-1252) to rel.
    void writeLines(const QString &rel, const QStringList &lines) const
    {
        QByteArray bytes;
        for (const QString &l : lines)
            bytes += cp1252::encode(l) + "\r\n";
        writeBytes(rel, bytes);
    }
    void writeBytes(const QString &rel, const QByteArray &bytes) const
    {
        const QString p = path(rel);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
};
