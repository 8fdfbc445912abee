#pragma once
// Save dialogs as a person expects them: opened in the folder where the last
// file of this run was saved (the documents folder before any), proposing a
// name that tells the file by its sum or date and never names a file that is
// there already, so that nothing is overwritten without being asked.

#include <QString>

class QWidget;

// The folder the next save dialog opens in: the last one used in this run,
// else the documents folder, else the home folder.
QString LastSaveFolder();
// A file was saved there: the next dialog opens in its folder.
void RememberSaveFolder(const QString &fileName);

// «stem, detail.suffix» in `folder` («Квитанция госпошлины, 11500 руб., 02.01.2027.pdf»),
// with « (2)», « (3)», … before the suffix while such a file exists.
// An empty detail leaves «stem.suffix».
QString ProposedSaveName(const QString &folder, const QString &stem, const QString &detail, const QString &suffix);

// The save dialog: in LastSaveFolder(), with the proposed name; the folder of
// the name chosen is remembered. Empty when the person cancels.
QString AskSaveFileName(QWidget *parent, const QString &title, const QString &stem, const QString &detail,
                        const QString &suffix, const QString &filter);
