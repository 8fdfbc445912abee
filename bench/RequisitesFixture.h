#pragma once
// A court's requisites block for a benchmark, read from the tests' fixtures, so
// that no built program holds real requisites.
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

inline QString RequisitesFixture(const char *name)
{
    QFile file(QStringLiteral(REQUISITES_FIXTURES_DIR "/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read the fixture %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
