// unixODBC sources through Qt's QODBC driver.
#include <sql.h>
#include <sqlext.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QVariant>
#include <atomic>

#include "data/source_backends.h"
#include "data/sql_guard.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

std::string toText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: return formatNumber(value.toDouble());
        case QMetaType::QDate: return value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
        case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm:ss")).toStdString();
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        case QMetaType::QByteArray: return value.toByteArray().toStdString();
        default: return value.toString().toStdString();
    }
}

class OdbcBackend final : public SourceBackend {
public:
    explicit OdbcBackend(QString name) : name_(std::move(name)) {}
    ~OdbcBackend() override {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }

    std::optional<QueryResult> select(const std::string& sql) override {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QString::fromStdString(sql)) || !q.isSelect()) return std::nullopt;
        QueryResult out;
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        for (int i = 0; i < n; ++i) out.columns.push_back(rec.fieldName(i).toStdString());
        while (q.next()) {
            std::vector<std::string> row;
            row.reserve(n);
            for (int i = 0; i < n; ++i) row.push_back(toText(q.value(i)));
            out.rows.push_back(std::move(row));
        }
        return out;
    }

    std::vector<std::string> tables() override {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        std::vector<std::string> out;
        for (const QString& t : db.tables(QSql::AllTables)) out.push_back(t.toStdString());
        return out;
    }

    std::optional<std::vector<ColumnInfo>> columns(const std::string& table) override {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        const QSqlRecord rec = db.record(QString::fromStdString(table));
        if (rec.isEmpty()) return std::nullopt;
        std::vector<ColumnInfo> out;
        for (int i = 0; i < rec.count(); ++i)
            out.push_back({rec.fieldName(i).toStdString(), adoTypeOfSqlType(rec.field(i).typeID())});
        return out;
    }

    char identifierQuote() const override {
        QSqlDatabase db = QSqlDatabase::database(name_, false);
        const QString quoted = db.driver()->escapeIdentifier(QStringLiteral("x"), QSqlDriver::TableName);
        if (quoted.isEmpty() || quoted == QStringLiteral("x")) return '"';
        const char q = quoted.at(0).toLatin1();
        return q == '`' || q == '[' ? q : '"';
    }

private:
    QString name_;
};

}  // namespace

int adoTypeOfSqlType(int sqlType) {
    switch (sqlType) {
        case SQL_CHAR: return kAdoChar;
        case SQL_VARCHAR: return kAdoVarChar;
        case SQL_LONGVARCHAR: return kAdoLongVarChar;
        case SQL_WCHAR: return kAdoWChar;
        case SQL_WVARCHAR: return kAdoVarWChar;
        case SQL_WLONGVARCHAR: return kAdoLongVarWChar;
        case SQL_DECIMAL:
        case SQL_NUMERIC: return kAdoNumeric;
        case SQL_SMALLINT: return kAdoSmallInt;
        case SQL_INTEGER: return kAdoInteger;
        case SQL_REAL: return kAdoSingle;
        case SQL_FLOAT:
        case SQL_DOUBLE: return kAdoDouble;
        case SQL_BIT: return kAdoBoolean;
        case SQL_TINYINT: return kAdoTinyInt;
        case SQL_BIGINT: return kAdoBigInt;
        case SQL_BINARY: return kAdoBinary;
        case SQL_VARBINARY: return kAdoVarBinary;
        case SQL_LONGVARBINARY: return kAdoLongVarBinary;
        case SQL_TYPE_DATE:
        case SQL_DATE: return kAdoDBDate;
        case SQL_TYPE_TIME:
        case SQL_TIME: return kAdoDBTime;
        case SQL_TYPE_TIMESTAMP:
        case SQL_TIMESTAMP: return kAdoDBTimeStamp;
        default: return kAdoVarWChar;
    }
}

std::unique_ptr<SourceBackend> openOdbcBackend(const std::string& odbcText, const std::string& dbmsFamily) {
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC"))) return nullptr;
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("pelvanto-source-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
        db.setDatabaseName(QString::fromStdString(odbcText));
        // Read-only, and a bounded wait for an unreachable server.
        db.setConnectOptions(QStringLiteral("SQL_ATTR_ACCESS_MODE=SQL_MODE_READ_ONLY;SQL_ATTR_LOGIN_TIMEOUT=10"));
        bool ok = db.open();
        if (ok) {
            QSqlQuery q(db);
            if (dbmsFamily == "mysql")
                ok = q.exec(QStringLiteral("SET SESSION TRANSACTION READ ONLY"));
            else if (dbmsFamily == "sqlite")
                ok = q.exec(QStringLiteral("PRAGMA query_only = 1"));
            else if (dbmsFamily == "postgresql")
                ok = q.exec(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
        }
        if (!ok) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return nullptr;
        }
    }
    return std::make_unique<OdbcBackend>(name);
}

}  // namespace pelvanto
