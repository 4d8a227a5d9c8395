-- The stored letters of DA_RECTIFICACION as their list shows them: the taxpayer's
-- identifier and name, concept, year, the period in both languages, the
-- letter's number (seventh, as the list finds a letter by it) and model.
-- A letter whose persons are not stored yet shows with an empty name.
CREATE VIEW V_DA_LISTA_RECTIFICACION AS
SELECT L.CON_NIF AS NIF,
       L.CON_NOMBRE AS NOMBRE,
       L.CONC_IMP AS CONC_IMP,
       L.EJERCICIO AS EJERCICIO,
       R.TXTCAS AS PER_CAS,
       R.TXTEUS AS PER_EUS,
       L.SECUENCIA AS SECUENCIA,
       L.MODELO AS MODELO
FROM DA_RECTIFICACION AS L
LEFT JOIN DA_LISTA_PERIODOS AS R ON R.ORDEN = CAST(L.PERIODO AS INTEGER);
