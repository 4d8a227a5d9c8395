-- Letters offered by the declarant list to filter names from and to.
CREATE TABLE ABECEDARIO (
    CODIGO TEXT(1) COLLATE NOCASE NOT NULL PRIMARY KEY
);
