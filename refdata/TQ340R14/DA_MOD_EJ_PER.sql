-- Models a letter to the tax office may refer to, the years of each and the
-- kind of period of each model and year: "A" yearly, "T" quarterly, "M" monthly.
CREATE TABLE DA_MOD_EJ_PER (
    MODELO       TEXT(3) COLLATE NOCASE NOT NULL,
    EJERCICIO    INTEGER NOT NULL,
    TIPO_PERIODO TEXT(1) COLLATE NOCASE NOT NULL,
    PRIMARY KEY (MODELO, EJERCICIO, TIPO_PERIODO)
);
