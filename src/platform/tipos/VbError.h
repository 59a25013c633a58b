#pragma once
// Run-time error of the program: a number, a description and the routine or
// object that raised it. Every trapped routine hands these to an error
// decision (see suite/Pasos.h).
#include <QString>
#include <exception>
#include <string>

namespace vq {

class VbError : public std::exception {
public:
    VbError(long number, QString description, QString source = {})
        : number_(number), description_(std::move(description)), source_(std::move(source)),
          what_(description_.toStdString()) {}

    long Number() const { return number_; }
    const QString& Description() const { return description_; }
    const QString& Source() const { return source_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    long number_;
    QString description_;
    QString source_;
    std::string what_;
};

// Error numbers the program tests for.
namespace err {
constexpr long kEFail = -2147467259;       // provider's generic failure (0x80004005)
constexpr long kLinkLost = 11;              // communication link failure
constexpr long kTypeMismatch = 13;
constexpr long kInvalidUseOfNull = 94;
constexpr long kDuplicateKey = 2627;
constexpr long kReference = 547;
constexpr long kNotNull = 515;
constexpr long kInvalidObject = 208;        // table or view does not exist
constexpr long kInvalidColumn = 207;
constexpr long kSyntax = 102;
constexpr long kTruncated = 8152;           // string or binary data would be truncated
constexpr long kLockTimeout = 1222;         // the server waited its lock time-out for a lock
constexpr long kClosedObject = 3704;        // operation not allowed when the object is closed
constexpr long kOpenObject = 3705;          // operation not allowed when the object is open
constexpr long kConnectionUnusable = 3709;  // connection cannot be used for this operation
constexpr long kBofEof = 3021;              // no current record
constexpr long kItemNotFound = 3265;        // field not found
constexpr long kNotSupported = 3251;        // operation not supported by the provider
constexpr long kProviderNotFound = 3706;    // provider cannot be found
// OLE DB results raised for provider errors (the native number is in Errors).
constexpr long kErrorsInCommand = -2147217900;     // DB_E_ERRORSINCOMMAND 0x80040E14
constexpr long kNoTable = -2147217865;             // DB_E_NOTABLE 0x80040E37
constexpr long kIntegrityViolation = -2147217873;  // DB_E_INTEGRITYVIOLATION 0x80040E2F
constexpr long kCantConvert = -2147217913;         // DB_E_CANTCONVERTVALUE 0x80040E07
constexpr long kCommandTimeout = -2147217871;      // DB_E_ABORTLIMITREACHED 0x80040E31: the command's time-out ran out
}  // namespace err

// The program ends: raised instead of exit() anywhere below main(), which
// catches it and returns the code.
class FinPrograma : public std::exception {
public:
    explicit FinPrograma(int code = 0) : code_(code) {}
    int Codigo() const { return code_; }
    const char* what() const noexcept override { return "fin del programa"; }

private:
    int code_;
};

}  // namespace vq
