-- Design version of this database: the greatest NUMERO.
CREATE TABLE T_VERSION (
    NUMERO INTEGER NOT NULL PRIMARY KEY
);
