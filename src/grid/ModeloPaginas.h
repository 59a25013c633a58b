#pragma once
// The page combo's list "1" to the last page, computed on demand, so a query
// of many pages costs no text per page.
#include <QAbstractListModel>

class ModeloPaginas : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void Fijar(int paginas) {
        beginResetModel();
        paginas_ = paginas;
        endResetModel();
    }
    int Paginas() const { return paginas_; }

    int rowCount(const QModelIndex& padre = {}) const override { return padre.isValid() ? 0 : paginas_; }
    QVariant data(const QModelIndex& i, int rol) const override {
        if (!i.isValid() || (rol != Qt::DisplayRole && rol != Qt::EditRole)) return {};
        return QString::number(i.row() + 1);
    }

private:
    int paginas_ = 0;
};
