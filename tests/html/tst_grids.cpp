/*
 * Gives a QObject with no test slots its own main.
 */
#include "SkTestMain.h"

#include <QtTest>

class TestGrids : public QObject
{
    Q_OBJECT
};

SK_TEST_MAIN(TestGrids)
#include "tst_grids.moc"
