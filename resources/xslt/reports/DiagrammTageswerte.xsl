<?xml version="1.0" encoding="UTF-8"?>
<!-- Diagramm - Tageswerte: one line chart per applicable quantity over every day of the observation
     year. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:json="urn:tavir-quantitativ:json" xmlns:tq="urn:tavir-quantitativ:report"
                exclude-result-prefixes="json tq">
  <xsl:include href="Diagramme.xsl"/>

  <xsl:template match="/">
    <xsl:call-template name="DiagrammSeite"/>
  </xsl:template>

  <!-- A row is drawn on its day only when the check accepts its date; the page names the rows it
       leaves out, in the form the check names them. -->
  <xsl:template name="Diagramm">
    <xsl:variable name="jahr" select="string($Kopf/@beobachtungsjahr)"/>
    <xsl:call-template name="GroessenDiagramme">
      <xsl:with-param name="zeilen" select="$station/tageswerte/mw[tq:datumgueltig(., $jahr)]"/>
      <xsl:with-param name="zeichnen" select="'tageswerte'"/>
      <xsl:with-param name="ausgelassen" select="$station/tageswerte/mw[not(tq:datumgueltig(., $jahr))]"/>
    </xsl:call-template>
  </xsl:template>

</xsl:stylesheet>
