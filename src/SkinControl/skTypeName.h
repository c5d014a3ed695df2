#pragma once

#include <QString>

// The structure-file type of a control class, for TSkStract::Get<T> and Find<T>. Declared next
// to each class with SK_OBJECT_TYPE.
template <class T> struct TSkTypeName;

#define SK_OBJECT_TYPE(Class, typeName)                                                            \
    template <> struct TSkTypeName<Class>                                                          \
    {                                                                                              \
        static QString name() { return QStringLiteral(typeName); }                                 \
    };
