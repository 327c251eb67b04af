#pragma once

#include <QString>
#include <QStringList>

class Settings;

// The documents opened or saved last, newest first, without duplicates, at most kMaxFiles; kept
// in the settings.
class RecentFiles {
public:
    static constexpr qsizetype kMaxFiles = 10;

    explicit RecentFiles(Settings& settings) : settings_(settings) {}

    QStringList paths() const;
    // Puts the file first (as an absolute path), dropping an older entry of it and the oldest
    // beyond the cap.
    void add(const QString& path);
    void remove(const QString& path);
    void clear();

private:
    Settings& settings_;
};
